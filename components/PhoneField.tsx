import PhoneInput, { type ICountry, type PhoneInputProps } from 'react-native-international-phone-number';

type Props = {
  value: string;
  onChangeNumber: (text: string) => void;
  country: ICountry | null;
  onChangeCountry: (country: ICountry) => void;
  phoneInputStyles?: PhoneInputProps['phoneInputStyles'];
};

/** The phone number field of the account screens, with Rwanda chosen at first. */
export default function PhoneField({ value, onChangeNumber, country, onChangeCountry, phoneInputStyles }: Props) {
  return (
    <PhoneInput
      defaultCountry="RW"
      value={value}
      placeholder="788123456"
      onChangePhoneNumber={onChangeNumber}
      selectedCountry={country}
      onChangeSelectedCountry={onChangeCountry}
      phoneInputStyles={phoneInputStyles}
    />
  );
}
