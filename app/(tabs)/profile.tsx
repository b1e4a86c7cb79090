import { router } from 'expo-router';
import { useState } from 'react';
import { ScrollView, View } from 'react-native';

import ProfileActions from '@/components/ProfileActions';
import ProfileForm from '@/components/ProfileForm';
import ProfileHeader from '@/components/ProfileHeader';
import { tw } from '@/constants/tw';
import { useLoad } from '@/hooks/useLoad';
import { loadProfile, logOut, updateProfile } from '@/services/profile';

export default function ProfileScreen() {
  const [phoneNumber, setPhoneNumber] = useState('');
  const [fullName, setFullName] = useState('');

  useLoad(undefined, loadProfile, {
    show: ({ profile }) => {
      setPhoneNumber(profile.phoneNumber);
      setFullName(profile.fullName);
    },
    stay: () => {},
  });

  const update = async (name: string, phone: string) => {
    if (await updateProfile(name, phone)) {
      setFullName(name);
      setPhoneNumber(phone);
    }
  };

  // The panel's bottom edge sits 120 above the screen's (over the tab bar) when there is room;
  // in a lower window it follows the form and the screen scrolls, instead of covering "Emeza".
  return (
    <ScrollView style={tw.flex1} contentContainerStyle={[tw.flexGrow, { paddingBottom: 120 }]}>
      <ProfileHeader name={fullName} phoneNumber={phoneNumber} />
      <ProfileForm name={fullName} phoneNumber={phoneNumber} onUpdateProfile={update} />
      <View style={[tw.flex1, tw.justifyEnd]}>
        <ProfileActions onLogout={() => logOut(() => router.push('/(auth)'))} />
      </View>
    </ScrollView>
  );
}
